import { ChangeDetectionStrategy, Component } from '@angular/core';
import { LegalDocument } from './legal-document';
import { LegalPageComponent } from './legal-page.component';

const TERMS: LegalDocument = {
  title: 'Terms of Service',
  lastUpdated: 'December 15, 2026',
  introduction:
    'Nestwick is a place where creators run their own communities and members join them. These terms apply whenever you use Nestwick — on the web, in the desktop app or in the mobile app. By creating an account you agree to them.',
  sections: [
    {
      heading: 'Your account',
      paragraphs: [
        'You need an account to join or run a community. Use an e-mail address that is yours and keep your password to yourself: you are responsible for what is done with your account.',
        'You must be old enough to use online services on your own where you live. One person, one account; an account cannot be sold or handed on.',
      ],
    },
    {
      heading: 'Communities and what creators post',
      paragraphs: [
        'Each community is run by its creator, who decides who may join, what members can see and what a membership costs. Posts, courses, events, files and messages stay the property of whoever made them.',
        'By posting you let Nestwick store your content and show it to the people you shared it with. Nestwick does not review content before it appears and is not its author; creators answer for their communities and members for what they post.',
      ],
    },
    {
      heading: 'Memberships and payments',
      paragraphs: [
        'Paid memberships, courses and products are sold by the creator of the community. Payments are made through our payment provider; Nestwick never sees your full card details.',
        'A membership renews at the end of each period until you cancel it. Cancelling stops the next payment; you keep access until the period you paid for ends. Refunds are decided by the creator, except where the law gives you a right to one.',
        'Nestwick keeps a platform fee from each payment; the rest goes to the creator.',
      ],
    },
    {
      heading: 'Acceptable use',
      paragraphs: [
        'Do not post anything unlawful, hateful or harmful to children, do not harass other people or send spam, and do not try to get around a community\'s paid access or Nestwick\'s security.',
        'Anyone can report content that breaks these rules. We may remove such content and limit or close the accounts behind it.',
      ],
    },
    {
      heading: 'Ending your account',
      paragraphs: [
        'You may stop using Nestwick at any time and ask us to delete your account; paid memberships should be cancelled first. We may suspend or close an account that breaks these terms, and creators may remove members from their own communities.',
      ],
    },
    {
      heading: 'Changes to these terms',
      paragraphs: [
        'Nestwick changes over time and so may these terms. When a change matters to you, we tell you by e-mail or in the app before it takes effect. The date at the top shows the current version.',
      ],
    },
  ],
  contactPrompt: 'Questions about these terms?',
  contactEmail: 'legal@nestwick.com',
};

/** The terms every account agrees to; open to everyone. */
@Component({
  selector: 'app-terms',
  imports: [LegalPageComponent],
  template: `<app-legal-page [document]="terms" />`,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class TermsPage {
  protected readonly terms = TERMS;
}
